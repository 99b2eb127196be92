// No longer includes the manager.
int score_value() { return 1; }
