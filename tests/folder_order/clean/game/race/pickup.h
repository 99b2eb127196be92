// the pickup
