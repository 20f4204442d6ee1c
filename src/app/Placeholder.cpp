// Returns 0 and does nothing else; it keeps no state.
int app_placeholder() { return 0; }
