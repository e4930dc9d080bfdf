#RULE_SPR
;; Two characters, two bodies with two faces each: #HR1A, #HR1B, #HR2A, #HR2B and the same
;; for AO. A face is drawn at the body's top-left plus its two numbers.
PREFIX:HR,CH_HR_
{
BODY:1,B1
BODY:2,B2
FACE:A,FA,60,105
FACE:B,FB,60,105
}
PREFIX:AO,CH_AO_
{
BODY:1,B1
BODY:2,B2
FACE:A,FA,60,105
FACE:B,FB,60,105
}
#END
