// Counted by the pickup; includes nothing of its folder.
