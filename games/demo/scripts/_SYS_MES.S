#RULE_ETC2
;; Dialog texts of the demo (the others keep the engine's defaults).
CONFIRM_EXIT:デモを終了しますか？
CONFIRM_TITLE:タイトル画面へ戻りますか？
