;; The battle mini-game (docs/battle.md): the rival's challenge, the duel of MAPCTRL.S, and a
;; line that depends on the result the battle leaves in V100 (1 won, 2 lost).
@BG BG_SKY,4
>ライバル
「勝負だ、$0！」
>
@MAP DUEL
@BG BG_SKY,4
@IF V100=1 @GO WON
負けてしまった……。次はきっと勝とう。
@RETURN
:WON
勝った！ ライバルも悔しそうに笑っている。
@RETURN
