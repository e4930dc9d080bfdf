;; The sound scene: streamed music, effects, a looping ambience that fades in and cross-fades,
;; voices with SYNC events on the voice's clock, and UNTIL waits. Every sound is synthesised
;; when the demo is built (games/demo/audio/).
@BG BG_SKY,4
@MUSIC 1
音のデモです。朝の音楽が流れています。
@SE CLICK
@LPSEFI AMB_RAIN,1500,0
雨の音が少しずつ聞こえてきます。
@LPSEXF AMB_WIND,2000
雨が止んで、風の音に変わりました。
@SE CHIME
@UNTIL SE
@SE DOOR
@UNTIL SE
>ソラ
@CV SORA001
;; On the voice's clock: the sky turns to dusk, then a bell (an MP3 effect) rings over the voice.
@SYNC 600,B,BG_DUSK,4
@SYNC 1200,S,BELL.MP3
おはよう、ミナト。
@UNTIL CV
>ミナト
@CV MINATO001
うん、いい天気だな。
>ソラ
@CV SORA002
きれいな音だね。
@UNTIL CV
>
@LPSEFO 1000,0
@MUSIC -30
@SLEEP 1500
静かになりました。次は夕方の音楽です。
@MUSIC 2
;; The music room opens the waltz from here on.
!E20=1
夕方のワルツです。クリックで終わります。
@MUSIC -30
@SEOFF
@SLEEP 1000
@RETURN
