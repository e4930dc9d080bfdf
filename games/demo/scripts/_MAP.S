#RULE_ETC
;; Click maps of the demo. DOORS: the room of two doors drawn by art_choice.cpp; each door
;; lights up slowly when the pointer is over it.
:DOORS
TYPE:0
GRA:MAP_DOORS,MAP_DOORS_LIT,4
*,300,180,520,560
*,760,180,980,560
