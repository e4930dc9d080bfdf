#RULE_SPR
;; One character: two bodies with two faces each give #HR1A, #HR1B, #HR2A, #HR2B.
PREFIX:HR,CH_HR_
{
BODY:1,B1
BODY:2,B2
FACE:A,FA
FACE:B,FB
}
#END
