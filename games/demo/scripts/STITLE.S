;; The title screen: start the game, continue a saved one from the load screen, change the
;; settings, look at the extras (gallery, recollection, music room), or end the demo through
;; the confirmation dialog. Returning to the title from the
;; menus loads this script again.
;; GAMEINIT notes in S24 whether any save exists; "continue" is offered only then.
@GAMEINIT
!S1=0
@SAVECTRL 2
;; The first second stays still, clicks or not, so the real-window test sees a steady picture.
@BG TITLE,0
!S3=1
@SLEEP 600
!S3=0
:MENU
@IF S24=1 @GO NEWONLY
@SELECT
{
	<はじめから
	!V20=1
	<つづきから
	!V20=3
	<設定
	!V20=4
	<おまけ
	!V20=5
	<ゲーム終了
	!V20=2
}
@GO CHOSEN
:NEWONLY
@SELECT
{
	<はじめから
	!V20=1
	<設定
	!V20=4
	<おまけ
	!V20=5
	<ゲーム終了
	!V20=2
}
:CHOSEN
@IF V20=2 @GO QUIT
@IF V20=3 @GO CONTINUE
@IF V20=4 @CONFIG
@IF V20=4 @GO MENU
@IF V20=5 @GO EXTRAS
@JMP GAME
;; The load screen opens over the title; a loaded save takes the game away from here, and
;; closing the screen without loading comes back to the menu.
:CONTINUE
@LOAD 0
@GO MENU
;; The extras come back here when the player leaves them; the title starts again.
:EXTRAS
@VIEWER 1
@JMP STITLE
:QUIT
@EXITGAME
@GO MENU
