#RULE_BG
;; A hand-written background alias: a sky with a cloud layer on top.
#SKY
BG_SKY
BG_CLOUD,0,40
#END
