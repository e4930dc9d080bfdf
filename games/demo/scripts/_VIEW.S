#RULE_VIEWER
;; The extras the title's "おまけ" opens: 1 the picture gallery, 2 the scene recollection,
;; 3 the music room. The pictures are drawn by art/art_extras.cpp; their places are its own.
;; The gallery's pictures are marked seen when the story shows them (BG, SCROLL), so a new
;; player finds the slots locked until the story has shown their pictures.
:VIEW_0
{
M1:40,20,240,70
M2:260,20,460,70
M3:480,20,680,70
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
PLATE:EX_LOCK
EXIT:40,640,200,690
CAPTION:100,330,800,370
}
{
;; The morning conversation, open once the story has told it (E21, set by GAME).
1:21,STORY,青空の朝,EX_TH_SKY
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
