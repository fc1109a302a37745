# The device id is overwritten with bytes that are no text.
string(ASCII 255 254 200 193 torn)
file(WRITE ${DATA}/device-id "${torn}\n")
