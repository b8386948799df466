# Cross-compiling for 64-bit Arm Linux with Debian's g++-aarch64-linux-gnu; programs the build and
# CTest run go through qemu-user, which finds the Arm C and C++ runtimes in the cross sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
# zlib comes from Debian's arm64 package (zlib1g-dev:arm64), linked in, since qemu-user looks for
# shared libraries only in the sysroot.
set(ZLIB_USE_STATIC_LIBS ON)
