# 32-bit Windows with the platform's own C++ ABI: clang for i686-pc-windows-msvc, linked by lld-link. There is no
# C runtime to link against, so CMake's test programs are only compiled and no default libraries are named.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_LINKER lld-link-14)
# CMake asks for a resource compiler on Windows; the host has no resources, but the versioned name is the one
# Debian's llvm-14 installs.
set(CMAKE_RC_COMPILER llvm-rc-14)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=lld-link-14)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_MSVC_RUNTIME_LIBRARY "")
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "")
