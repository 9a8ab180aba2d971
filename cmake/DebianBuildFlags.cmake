# The preprocessor, compiler and linker flags every Debian package is built with, taken from
# dpkg-buildflags at configure time so that each release's own hardening applies to the programs,
# the tests and the package alike. The sanitizer presets turn it off: ASan and UBSan check the
# calls that _FORTIFY_SOURCE would, and the fuzzers are built by clang, which dpkg does not serve.
option(CORVALEN_DPKG_BUILDFLAGS "Build with Debian's hardening flags from dpkg-buildflags" ON)

# Bound at load time and read-only after relocation in every build, with or without dpkg.
add_link_options(LINKER:-z,relro,-z,now)

if(NOT CORVALEN_DPKG_BUILDFLAGS)
  return()
endif()
find_program(CORVALEN_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(NOT CORVALEN_DPKG_BUILDFLAGS_PROGRAM)
  # Off Debian (no dpkg-dev) the build still configures, with the compiler's own defaults.
  message(WARNING "dpkg-buildflags not found (package dpkg-dev): building without Debian's hardening flags")
  return()
endif()

# Every hardening feature the release knows; no file-path maps, which would cut the source paths a
# debugger needs from a developer's build. A packager's own options in the environment come last.
set(corvalen_dpkg_options "hardening=+all reproducible=-fixfilepath,-fixdebugpath $ENV{DEB_BUILD_MAINT_OPTIONS}")

# corvalen_dpkg_flags(<var> <FLAGS-NAME>): the flags dpkg-buildflags gives for FLAGS-NAME, as a list.
function(corvalen_dpkg_flags var name)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${corvalen_dpkg_options}"
      ${CORVALEN_DPKG_BUILDFLAGS_PROGRAM} --get ${name}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed (${status})")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${var} ${flags} PARENT_SCOPE)
endfunction()

corvalen_dpkg_flags(corvalen_cppflags CPPFLAGS)
corvalen_dpkg_flags(corvalen_cxxflags CXXFLAGS)
corvalen_dpkg_flags(corvalen_ldflags LDFLAGS)

# The build type chooses optimisation and debug information (RelWithDebInfo: dpkg's -O2 -g).
list(FILTER corvalen_cxxflags EXCLUDE REGEX "^-(O.*|g.*)$")

# Debian 12's dpkg predates the stack-clash and control-flow defaults Debian 13 has: both releases
# get them, where the compiler knows them, so their programs carry the same hardening.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "corvalen_has${flag}" known)
  if(NOT flag IN_LIST corvalen_cxxflags)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      list(APPEND corvalen_cxxflags ${flag})
    endif()
  endif()
endforeach()

# glibc ignores _FORTIFY_SOURCE without optimisation and warns about it, so a Debug build leaves it out.
set(corvalen_fortify ${corvalen_cppflags})
list(FILTER corvalen_fortify INCLUDE REGEX "^-[DU]_FORTIFY_SOURCE")
list(FILTER corvalen_cppflags EXCLUDE REGEX "^-[DU]_FORTIFY_SOURCE")

add_compile_options(${corvalen_cppflags} "$<$<NOT:$<CONFIG:Debug>>:${corvalen_fortify}>"
  ${corvalen_cxxflags})
add_link_options(${corvalen_ldflags})
set(corvalen_shown ${corvalen_cppflags} ${corvalen_fortify} "(not in Debug)" ${corvalen_cxxflags} ${corvalen_ldflags})
list(JOIN corvalen_shown " " corvalen_shown)
message(STATUS "Debian build flags: ${corvalen_shown}")
