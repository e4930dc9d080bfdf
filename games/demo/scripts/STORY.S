;; A short story told in the message window: speaker names, the player's name ($0), ruby, large
;; characters, tags that change the scene and play a sound at their place in the text, a timed
;; wait and a page break. Called from _START; returns there at the end.
@BG BG_SKY,4
@WIN_OPEN 500
>葵
[FACE FACE_AOI]「おはよう、$0。今日の[~そら]空、すごく青いね」
>$0
「うん。雲ひとつないな」
>葵
「ねえ、見て！」[W 160][SE CHIME]あそこに[F 2]虹[F 0]が出てる。
ふたりはしばらく、黙ってその[~にじ]虹を見上げていた。
[E 3]……そして、長い一日が過ぎた。[P][BG BG_DUSK,130]気がつくと、空は[C FA6]茜色[C FFF]に染まっていた。
>葵
「また明日も、ここで会おうね、$0」
@CLS
@FACE ,4
@RETURN
