#RULE_ETC
;; System screens of the demo.
TW_SAMPLE_TYPE:1
;; Five-step text and auto speeds on the settings screen: n, default step, w, h, then x, y and
;; the speed of each step.
TEXT_SPD:5,2,96,36,400,90,60,510,90,120,620,90,180,730,90,220,840,90,255
AUTO_SPD:5,2,96,36,400,140,40,510,140,90,620,140,127,730,140,180,840,140,230
;; The side menu slides in when the pointer reaches the right edge; its items are 40 pixels
;; high from y = 20 of the 160 x 400 menu picture.
SIDE_MENU:1262,160,1280,560
SIDE_POS:1120,160
SDB_CLOSE:10,23,150,57
SDB_END:10,63,150,97
SDB_TITLE:10,103,150,137
SDB_SAVE:10,143,150,177
SDB_LOAD:10,183,150,217
SDB_BLOG:10,223,150,257
SDB_AUTO:10,263,150,297
SDB_SKIP:10,303,150,337
SDB_CFG:10,343,150,377
;; The scrolling backlog darkens the scene behind it; its exit button is 120 x 40 under the bar.
BLOG_DARK:0,8,24,200
BLOG_EXIT:1100,670,1220,710
