namespace foundation { int game_placeholder() { return 0; } }
