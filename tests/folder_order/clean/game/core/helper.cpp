// A helper beneath everything.
int helper_value() { return 1; }
