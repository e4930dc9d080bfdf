;; Looking back: voiced pages under changing scenes, then an invitation to open both backlogs.
;; The window's log button and Page Up show a past page in the window with its background,
;; characters and voice; turning the wheel up opens the scrolling list, whose speaker icons
;; replay the voices. Called from GAME after the story.
@BG #SKY,2
@SPR #HR1A,1
>ソラ
[cv SORA001]「おはよう、ミナト」
@SPR #HR1A,#AO1A,2
>ミナト
[cv MINATO001]「うん、いい天気だな。こんな日は、どこまでも歩いていけそうな気がする」
@BG BG_DUSK,2
>ソラ
[cv SORA002]「きれいな音だね」
風が木々を揺らし、葉がこすれ合う音が、まるで遠くの波のように聞こえていた。
>
ふたりの声は、あとから何度でも聞き返せる。ウィンドウのログボタンかページアップキーで、前のページがそのまま窓に戻ってくる。
ホイールを上に回すと、これまでの文章がまとめて流れる一覧になる。左のアイコンを押すと、その声がもう一度聞こえる。
@CLRS 2
@RETURN
