;; The demo's movie (drawn by games/demo/art/art_movie.cpp, packed into vq_anim.vsk). ANIM
;; plays movies when the movie setting G52 is 2, so the demo asks for that while it runs and then
;; puts the player's choice back. A click ends the movie.
!V950=G52
!G52=2
@ANIM OPENING
!G52=V950
@RETURN
