;; The scene demo: backgrounds from a background set, characters from a sprite set, free
;; placement, objects at each level, the overlay, and every family of transition. It runs by
;; itself in about a minute; each @SLEEP leaves time to look.
@TITLE scenes
;; ---- Backgrounds and characters, with the three cross-fades (fast 1, normal 2, slow 3) ----
@BG #SKY,2
@SLEEP 600
@SPR #HR1A,1
@SLEEP 600
@SPR #HR1A,#AO1A,2
@SLEEP 600
@SPR #HR1B,#AO1B,#HR2A,3
@SLEEP 800
;; A layout of five; pattern 3 draws the last slot at the back and slot 0 in front.
!S50=3
@SPR #AO1A,#HR1B,#AO2B,#HR2A,#AO2A,2
@SLEEP 800
!S50=0
;; Characters slide in, out and across (time in ms, then the displacement).
@SPR #HR2B,#AO1A,2
@OUT_SPR 1,400,200,0
@IN_SPR 1,400,-200,0
@MOV_SPR 0,300,0,-40
@MOV_SPR 0,300,0,0
@SLEEP 400
;; ---- Emotion symbols (_OBJECT.S): a sweat drop named with the character, and a heart by the
;; other one that grows, turns over twice like a card (showing its striped back) and floats off.
;; The heart holds the script while it plays (symbols stand still during a SLEEP) ----
@SPR #HR1B@SWEAT,#AO1A,2
@MANPU HEART,1
;; ---- Objects at each level: behind the characters (1), in front (2), above the window (3) ----
@BGKEEP #ROOM,2
@OBJ_SET 0,OBJ_MOON,560,40,0
!S200=1
@OBJ_SET 1,OBJ_BALLOON,660,330,0
@OBJ_SET 2,OBJ_STAR,80,60,0
!S216=3
@UPDATE 2
@SLEEP 600
@OBJ_MOV 1,800,900,120,0
@OBJ_OUT 2,500,80,0,0
@OBJ_IN 2,500,80,200,0
@SLEEP 400
;; ---- The overlay at each level: above the background, above the characters, above all ----
@OVR OVR_RAIN,2
!S18=1
@SLEEP 700
!S18=0
@UPDATE 4
@SLEEP 700
!S18=2
@UPDATE 4
@SLEEP 700
;; A solid colour with an alpha digit (8 x 16 = 128) tints the scene a dusky violet.
@OVR S2038,2
@SLEEP 700
@OVR OFF,2
@OBJ_DEL 255
;; ---- Free placement: zoom in percent (ZOOM_SPR) or in BRING steps of 25% ----
@CLRS 0
@CHAR 0,CH_HR_B1,380,0
@CHAR 1,CH_AO_B2,900,0
@UPDATE 2
@SLEEP 500
@BRING FAST,0,2
@TRANS_SPR 0,160
@UPDATE 2
@SLEEP 600
@ZOOM_SPR 1,70,0
@UPDATE 2
@SLEEP 600
@DEL_CHAR 255
;; ---- File-rule wipes: soft edges (5, 6, 7), hard edges (8, 9, 10), and a timed rule fade ----
@MASK RULE_SWIRL
@BG #SKY,5
@SPR #HR1A,#AO1B,6
@SLEEP 500
@BG BG_DUSK,8
@SPR #HR2A,9
@SLEEP 500
@BG #ROOM,0
@MFADE 1500,RULE_SWIRL
@SLEEP 400
@MASK
;; ---- Generated rules: bands (15, 16), noise and squares (19, 20, 21), diagonal (22), ----
;; ---- left to right (23), rows (24) ----
@BG BG_SKY,15
@BG BG_DUSK,16
@BG #ROOM,19
@BG BG_SKY,20
@BG BG_DUSK,21
@BG #ROOM,22
@BG BG_SKY,23
@BG BG_DUSK,24
@SLEEP 400
;; ---- Blinds in four directions, then the iris opening and closing ----
@BG #ROOM,11
@BG BG_SKY,12
@BG BG_DUSK,13
@BG #SKY,14
@BG #ROOM,17
@BG BG_DUSK,18
@SLEEP 400
;; ---- A time-based cross-fade of 1.5 s into a picture from the packed-image container ----
@BG BG_NIGHT,1500
@SLEEP 600
;; ---- Shakes: horizontal, vertical, both, and the background alone ----
@SPR #HR1A,#AO2B,0
@UPDATE 2
@SHAKE 0,12,60
@SHAKE 1,12,60
@SHAKE 2,8,60
@SHAKE 3,10,60
@SLEEP 300
;; ---- A tall picture scrolled from its top to its bottom, which then stays as background ----
@CLRS 0
@SCROLL SCROLL_TOWER,2,3
@SLEEP 600
;; ---- Zoom into the room: request the zoom, build it with the next background, glide ----
@BGZOOM 1000,0,640,360
@BG #ROOM,2
@BGZOOM 1800,1500,900,250
@UNTIL BGZ
@SLEEP 400
@BGZOOM 0,0,0,0
@BG #SKY,2
;; ---- JPEG picture sequences: looping as the background, then once over the whole screen ----
@BG_ANIM SPIN,2
@SLEEP 1500
@ANIM SPIN
;; An empty BG_ANIM ends the sequence: the sky set underneath fades in.
@BG #SKY,0
@BG_ANIM ,3
@SLEEP 600
@RETURN
