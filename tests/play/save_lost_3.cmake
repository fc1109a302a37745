# The device's store is gone; the player's id, kept in a file of its own, is not.
file(REMOVE ${DATA}/device.sqlite ${DATA}/device.sqlite-wal ${DATA}/device.sqlite-shm)
