#RULE_VIEWER
;; The extras the title's "おまけ" opens: 1 the picture gallery, 2 the scene recollection
;; (with the way into the flow chart), 3 the music room, 4 the character viewer. The pictures are drawn by art/art_extras.cpp; their places are its own.
;; The gallery's pictures are marked seen when the story shows them (BG, SCROLL), so a new
;; player finds the slots locked until the story has shown their pictures.
:VIEW_0
{
M1:40,20,240,70
M2:260,20,460,70
M3:480,20,680,70
M4:700,20,900,70
;; The music room shows the current track's picture; the evening waltz opens once the sound
;; scene has played it (E20).
TRACKS:780,160,EX_TRACK1,EX_TRACK2
TR_LIMITED:2,20
}
:VIEW_1
{
TYPE:0
GRA:EX_GALLERY,EX_GALLERY_SEL,EX_GALLERY_ON
SET:2
THM_SIZE:240,135
1:100,160
2:520,160
3:940,160
PLATE:EX_LOCK
PLATE2:EX_PART
EXIT:40,640,200,690
PREV:1000,640,1080,690
NEXT:1100,640,1180,690
P1:560,640,610,690
P2:620,640,670,690
CAPTION:100,330,800,370
PER_NUM:EX_DIGITS
PER_POS:1100,110
SABUN_TYPE:2
SABUN_POS:200,100
}
{
;; The skies: the morning and the dusk of the story.
1:EX_TH_SKY,BG_SKY,BG_DUSK
2:EX_TH_ROOM,#ROOM
3:EX_TH_NIGHT,BG_NIGHT◎
}
{
;; The tower scrolls upward; the last picture is shown only after FULLOPEN.
1:EX_TH_TOWER,SCROLL_TOWER↑
2:EX_TH_SECRET,EX_SECRET
}
:VIEW_2
{
TYPE:1
GRA:EX_SCENES,EX_SCENES_SEL,EX_SCENES_ON
SET:1
THM_SIZE:240,135
1:100,160
2:520,160
PLATE:EX_LOCK
EXIT:40,640,200,690
CAPTION:100,330,800,370
}
{
;; The morning conversation, open once the story has told it (E21, set by GAME).
1:21,STORY,青空の朝,EX_TH_SKY
;; The flow chart, open once the story has begun (E100, its first chapter): the "scene" opens
;; the chart and ends when the player leaves it, so the extras come back (FLOW.S).
2:100,FLOW.EXTRAS,フローチャート,EX_TH_CHART
}
:VIEW_3
{
TYPE:3
GRA:EX_MUSIC,EX_MUSIC_SEL,EX_MUSIC_ON
THM_SIZE:600,80
1:100,160
2:100,260
EXIT:40,640,200,690
PREV:1000,640,1080,690
NEXT:1100,640,1180,690
PLAY:400,640,480,690
PAUSE:500,640,580,690
STOP:600,640,680,690
}
:VIEW_4
{
TYPE:4
SET:3
;; Backgrounds the gallery does not list, so trying them here unlocks nothing there.
GRA:部屋,BG_ROOM,雲,BG_CLOUD,夕暮れ色,S435
;; Three positions (before CHARA, so that "なし" joins the list); the others dim behind the
;; selected one.
AXIS_BTN:915,1030,1145,345,100,40
CHARA:ハル,#HR,アオ,#AO,夜のハル,#HR
CHR_PANEL:900,80
SEL_X:915,970,1195,50
SEL_Y:100,160,220,280,50
CHR_TXT_OFS:12
CHR_DARK:0,0,16,112
HIDE:915,395,1015,435
HELP:1030,395,1130,435
EXIT:1145,395,1245,435
TEXTWIN:915,445,1245,485
}
{
BODY:制服,1,私服,2
FACE:笑顔,A,驚き,B
}
{
BODY:制服,1,私服,2
FACE:笑顔,A,驚き,B
}
{
;; Shown once the staff roll has played (E117, set by ROLL).
BODY:夜着,2
FACE:驚き,B
CONDITION:117
}
