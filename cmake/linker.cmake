# Links with the LLVM linker when the compiler can use it. The build links some 150 programs per
# preset (mostly test programs carrying the screens, the framework and their debug
# information); lld links one of them in about a fifth of the time of the default GNU linker,
# and links are never served from the compiler cache. Without lld the default linker is used.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VND_LINKER_LLD)
if(VND_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
endif()
