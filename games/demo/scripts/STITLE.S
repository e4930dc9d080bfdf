;; The title screen: start the game, or end the demo through the confirmation dialog. Returning
;; to the title from the menus loads this script again.
!S1=0
@SAVECTRL 2
;; The first second stays still, clicks or not, so the real-window test sees a steady picture.
@BG TITLE,0
!S3=1
@SLEEP 600
!S3=0
:MENU
@SELECT
{
	<はじめから
	!V20=1
	<設定
	!V20=3
	<ゲーム終了
	!V20=2
}
@IF V20=2 @GO QUIT
@IF V20=3 @CONFIG
@IF V20=3 @GO MENU
@JMP GAME
:QUIT
@EXITGAME
@GO MENU
