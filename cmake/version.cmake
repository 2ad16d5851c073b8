# The game's version, one place for every build (desktop, browser, Windows): included before
# project() so each project can carry it.
set(BEACHRALLY_VERSION 1.0.0)
