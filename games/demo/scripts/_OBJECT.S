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
