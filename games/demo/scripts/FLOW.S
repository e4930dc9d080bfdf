;; The flow chart: opened after the staff roll at the end of the story. A click on an opened
;; point replays that scene; when the replay ends the chart comes back. Leaving the chart returns
;; to the title.
:FLOW
!S1=0
@SELTREE
@JMP STITLE
;; From the extras' recollection page: the chart over the extras; leaving it ends this "scene"
;; and the extras come back on their page.
:EXTRAS
@SELTREE
@EXIT_KAISO
