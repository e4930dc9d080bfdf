#RULE_ETC
;; The demo's emotion symbols (docs/emotion-symbols.md); pictures from art/art_symbols.cpp.
;; SWEAT: a drop by the face that swells, slides down and fades.
:SWEAT
TYPE:FACE
GRA_C:SWEAT,3
X52,Y-44,P1,P2,P3
[6,Y+3,F-40,W2,]
;; HEART: grows from nothing, turns twice about its upright axis, chimes, floats up and fades;
;; the script waits for it. While skipping it only shows and the script goes on.
:HEART
TYPE:FACE,DEVOTE
GRA:HEART
SE:CHIME
X-80,Y-60,M0,P1
[5,M+200,W1,]
D400
{2,[32,RY+8,W1,],}
S1
[8,Y-3,F-30,W2,]
:$HEART
TYPE:FACE
GRA:HEART
X-80,Y-60,P1
;; The battle's animations (docs/battle.md), placed from the battle picture's top-left and
;; holding the battle while they play. The start, win and loss banners cross the middle.
:BATTLE_START
TYPE:ABS,DEVOTE
GRA:BT_START
X512,Y384,F0,P1
[8,F+32,W1,]
W24
[8,F-32,W1,]
:BATTLE_WIN
TYPE:ABS,DEVOTE
GRA:BT_WIN
X512,Y384,F0,P1
[8,F+32,W1,]
W40
:BATTLE_LOSE
TYPE:ABS,DEVOTE
GRA:BT_LOSE
X512,Y384,F0,P1
[8,F+32,W1,]
W40
;; The shield over the player while a guarded attack lands.
:DEFENCE
TYPE:ABS,DEVOTE
GRA:BT_SHIELD
X200,Y370,P1
[6,F-40,W1,]
;; The player's strikes on the rival, larger with the level.
:QOR_A1
TYPE:ABS,DEVOTE
GRA:BT_SLASH
X824,Y370,M600,P1
[5,M+80,W1,]
:QOR_A2
TYPE:ABS,DEVOTE
GRA:BT_SLASH
X824,Y370,M800,P1
[5,M+80,W1,]
:QOR_A3
TYPE:ABS,DEVOTE
GRA:BT_SLASH
X824,Y370,M1000,P1
[6,M+80,W1,]
:QOR_A4
TYPE:ABS,DEVOTE
GRA:BT_SLASH
X824,Y370,M1200,P1
[6,M+100,W1,]
:QOR_A5
TYPE:ABS,DEVOTE
GRA:BT_SLASH
X824,Y370,M1400,P1
[8,M+100,R+8,W1,]
;; The rival's strikes on the player.
:RIVAL_A1
TYPE:ABS,DEVOTE
GRA:BT_CLAW
X200,Y370,M600,P1
[5,M+80,W1,]
:RIVAL_A2
TYPE:ABS,DEVOTE
GRA:BT_CLAW
X200,Y370,M900,P1
[6,M+80,W1,]
:RIVAL_A3
TYPE:ABS,DEVOTE
GRA:BT_CLAW
X200,Y370,M1200,P1
[8,M+100,R-8,W1,]
