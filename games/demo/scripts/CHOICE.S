;; Choices: a menu whose last option appears only after a door was picked, and a click map of
;; two doors (right click or Escape leaves it without picking).
@BG BG_DUSK
;; Decision style 4: the chosen button blinks for 50 frames.
!S22=4
:MENU
どこへ行きますか？
@SELECT
{
	<扉の部屋へ行く
	!V10=1
	<(V11>0)選んだ扉を思い出す
	!V10=2
	<コーヒーを飲んで先へ進む
	!V10=0
}
@IF V10=1 @GO DOORS
@IF V10=2 @GO REMEMBER
@RETURN
:DOORS
扉を一つ選んでください。右クリックで戻ります。
@CLICKMAP doors
{
	<left
	!V11=1
	<right
	!V11=2
	<CANCEL
	!V12=V12+1
}
@GO MENU
:REMEMBER
@IF V11=1
左の扉を選びました。
@IF V11=2
右の扉を選びました。
@GO MENU
