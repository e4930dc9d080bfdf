;; The demo's start script: runs first after start-up and shows the title screen.
@TITLE vesk demo
@JMP STITLE
