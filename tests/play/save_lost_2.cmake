# The base's store is gone, as after a reinstall of the back-end.
file(REMOVE_RECURSE ${DATA}/server)
