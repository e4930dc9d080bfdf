#RULE_ETC
;; System screens of the demo.
TW_SAMPLE_TYPE:1
