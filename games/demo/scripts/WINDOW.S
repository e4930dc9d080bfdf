;; The message window: opened at once (the first frames stay steady for the real-window test), a
;; speaker on the name plate with a face, the full-screen style, a plate kept across a page clear,
;; and a fade out. Called from _START.
@BG BG_SKY,0
@WIN_OPEN 100
>アオイ
@FACE FACE_AOI,0
ウィンドウが開きました。名前と顔も出ています。
下のボタンでスキップやオートも使えます。
=
@FACE
顔を消すと、文字は窓の左端から始まります。
@TW_MODE 1
全画面の文字表示です。
@TW_MODE 0
もとの窓に戻りました。
@WIN_CLOSE 600
@RETURN
