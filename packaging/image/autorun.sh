#!/bin/sh
# Started by the desktop when the disk is mounted: the Linux menu, in its own folder on the disk.
cd "$(dirname -- "$0")/menu" && exec ./quorvane "$@"
