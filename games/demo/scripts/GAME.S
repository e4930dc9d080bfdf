;; A new game: the player names the hero (the name shows in the story as $0), then the scenes.
;; Right click opens the menu of the story; the side menu slides in at the right edge. Each scene
;; sets the E flag that opens it on the flow chart; the story ends with the staff roll and the chart.
@TITLEMODE 1
!S1=1
@SAVECTRL 0
@SETNAME あなたの名前を入力してください,0
!V1=1
!V2=V1+41
!V100=7
!E100=1
!E110=1
@CALL WINDOW
vesk へようこそ。
これはデモゲームです。クリックすると次へ進みます。
@IF V2=42 !V3=1
!V4=V1+V2+V3
二行目まで読みました。ありがとう。
!E111=1
@CALL STORY
!E112=1
;; The morning conversation can now be replayed from the extras.
!E21=1
@CALL BACKLOG
!E113=1
@CALL CHOICE
!E101=1
!E114=1
@CALL SCENES
!E115=1
@CALL MOVIE
!E116=1
@CALL AUDIO
@CALL BATTLE
@CALL ROLL
@JMP FLOW
