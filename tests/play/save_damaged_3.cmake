# The base's store is cut to zeros ("file is not a database").
file(REMOVE ${DATA}/server/vantorel.sqlite-wal ${DATA}/server/vantorel.sqlite-shm)
execute_process(COMMAND truncate -s 0 ${DATA}/server/vantorel.sqlite)
execute_process(COMMAND truncate -s 16384 ${DATA}/server/vantorel.sqlite)
