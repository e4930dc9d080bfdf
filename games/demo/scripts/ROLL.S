;; The staff roll at the end of the story: the demo's credits rise over two backgrounds and the
;; picture fades out. Speed 600 puts a line every 37 frames (docs/flow-chart-and-staff-roll.md).
!E117=1
@ROLLMODE 1,640,600
@BG ROLL_BG1,0
vesk デモゲーム


シナリオ
デモ班

スクリプト
vesk の仲間たち

グラフィック
絵の生成プログラム

音楽・効果音
音の生成プログラム


@BG ROLL_BG2,0
エンジン
vesk


ご協力
テストを走らせたみなさん



おしまい








@SLEEP 2000
@ROLLMODE 0
@RETURN
