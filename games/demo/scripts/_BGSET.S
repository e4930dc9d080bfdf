#RULE_BG
;; A hand-written background alias: a sky with a cloud layer on top.
#SKY
BG_SKY
BG_CLOUD,0,40
;; A room with a window and a lamp drawn over it.
#ROOM
BG_ROOM
BGP_WINDOW,820,110
BGP_LAMP,150,250
#END
