// Counted by the pickup; includes nothing of its folder.
int score_value() { return 1; }
