;; The demo's start script: runs first after start-up.
!V1=1
!V2=V1+41
!V100=7
@TITLE vesk demo
@CALL WINDOW
vesk へようこそ。
これはデモゲームです。クリックすると次へ進みます。
@IF V2=42 !V3=1
!V4=V1+V2+V3
二行目まで読みました。ありがとう。
@CALL STORY
@CALL CHOICE
@CALL SCENES
@CALL MOVIE
@CALL AUDIO
;; The start script has no caller to return to, so the demo begins again instead of ending.
@JMP _START
