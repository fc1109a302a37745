# The device's store is overwritten with garbage.
file(REMOVE ${DATA}/device.sqlite-wal ${DATA}/device.sqlite-shm)
file(WRITE ${DATA}/device.sqlite "this was a store once; now it is a page of garbage that no database can read")
