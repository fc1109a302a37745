# Now with a line too long to be an id.
string(REPEAT "0123456789abcdef" 20 long)
file(WRITE ${DATA}/device-id "${long}\n")
