; Global replacements for every script of the demo (this first line is ignored).
#HERO	V100
