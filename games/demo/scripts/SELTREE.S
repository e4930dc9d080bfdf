;; The flow chart over the demo's scenes (docs/formats/seltree.md). Two chapters; each scene is
;; opened by the E flag GAME sets as the story reaches it, and has one point that replays its
;; script from the start. Places match the pictures of games/demo/art/art_chart.cpp.
#RULE_ETC
EXIT:1120,640,1240,688
PAGE:80,640,140,640,220,640,280,640,340,640
DESC1,24,16,32,24,56,20
DESC2,24,16,28,24,56,18
DESC3,24,16,28,24,56,18
●100,180,220,第一章\nはじまり,FC_SCENES
○110,180,160,窓\nメッセージウィンドウ,FC_POINTS
・110,120,200,最初から,WINDOW,FC_TH1,640,190
○111,180,300,虹の朝\n物語,FC_POINTS
・111,120,200,最初から,STORY,FC_TH2,640,190
▲100
○112,180,160,振り返り\nバックログ,FC_POINTS
・112,120,200,最初から,BACKLOG,FC_TH3,640,190
○113,180,300,分かれ道\n選択肢,FC_POINTS
・113,120,200,最初から,CHOICE,FC_TH4,640,190
●101,680,220,第二章\nいろいろ,FC_SCENES
○114,180,160,情景\n絵と効果,FC_POINTS
・114,120,200,最初から,SCENES,FC_TH5,640,190
○115,180,300,動画,FC_POINTS
・115,120,200,最初から,MOVIE,FC_TH6,640,190
○116,180,440,音,FC_POINTS
・116,120,200,最初から,AUDIO,FC_TH7,640,190
▲101
○117,180,160,スタッフロール,FC_POINTS
・117,120,200,最初から,ROLL,FC_TH8,640,190
