# The Debian binary package, made by `make package` (cpack -G DEB in the build tree).
set(CORVALEN_PACKAGE_RELEASE 1)
set(CORVALEN_MAINTAINER "${CORVALEN_MAKER_NAME} <packages@brindlemoor.example>")
set(CORVALEN_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/corvalen)

# The package holds only what the programs install, so cpack need not build the tests first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

configure_file(resources/package/changelog.in ${CMAKE_BINARY_DIR}/package/changelog.Debian @ONLY)
configure_file(resources/package/copyright.in ${CMAKE_BINARY_DIR}/package/copyright @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz
  COMMAND gzip -9nc changelog.Debian > changelog.Debian.gz
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.Debian
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/package)
add_custom_target(corvalen_package_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz)
add_dependencies(programs corvalen_package_docs)
install(FILES ${CMAKE_BINARY_DIR}/package/copyright ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz
  DESTINATION ${CORVALEN_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvalen)
set(CPACK_PACKAGE_VENDOR ${CORVALEN_MAKER_NAME})
set(CPACK_PACKAGE_CONTACT ${CORVALEN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "APR tables for mortgage lending")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop calculator for mortgage lending. From a loan amount, a note\n"
  "rate, a term and eight closing fees it shows the APR a borrower pays\n"
  "when the fees are financed, as a 12 x 8 table of loan amounts against\n"
  "fee amounts, and prints it as a one-page chart.\n"
  "The command corvalen-table prints the same table as text, CSV or JSON,\n"
  "or the chart as a PDF.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CORVALEN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CORVALEN_MAKER_WEB_ADDRESS})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package that holds FILE on this build machine (FILE may be a dpkg-query pattern), or
# FALLBACK where dpkg does not know it.
function(corvalen_package_of var file fallback)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner RESULT_VARIABLE status
    ERROR_QUIET)
  if(status EQUAL 0 AND owner MATCHES "^([^:, ]+)")
    set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    message(WARNING "No package holds ${file}; the package will depend on ${fallback}")
    set(${var} ${fallback} PARENT_SCOPE)
  endif()
endfunction()

# Loaded at run time, so no linked library names them, and named differently by each Debian
# release: Qt's X11 and offscreen platforms, the Arial stand-in the windows and the chart are
# drawn in, and CUPS, which the print command loads.
corvalen_package_of(corvalen_platform_package "*/qt6/plugins/platforms/libqxcb.so" qt6-qpa-plugins)
execute_process(COMMAND fc-match -f %{file} Arial OUTPUT_VARIABLE corvalen_arial ERROR_QUIET)
corvalen_package_of(corvalen_font_package "${corvalen_arial}" fonts-liberation2)
corvalen_package_of(corvalen_cups_package "*/libcups.so.2" libcups2)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "${corvalen_platform_package}, ${corvalen_font_package}, ${corvalen_cups_package}")

include(CPack)
