# The commands, their manual pages gzipped as man reads them, and the README and the
# licence in the documentation folder. Nothing else: no tests, libraries or headers.
set(QUORVANE_COMMANDS quorvane quorvane-pdf)
if(TARGET quorvane-class)
  list(APPEND QUORVANE_COMMANDS quorvane-class)
endif()
install(TARGETS ${QUORVANE_COMMANDS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# gzip -n keeps the name and time of the source out of the archive, so every build
# gives the same bytes.
function(quorvane_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${source} ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man ${CMAKE_BINARY_DIR}/packaging)
file(GLOB manual_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
set(gzipped_manual_pages)
foreach(page IN LISTS manual_pages)
  get_filename_component(name ${page} NAME)
  quorvane_gzip(${page} ${CMAKE_BINARY_DIR}/man/${name}.gz)
  list(APPEND gzipped_manual_pages ${CMAKE_BINARY_DIR}/man/${name}.gz)
endforeach()
install(FILES ${gzipped_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package alone also carries the copyright file and the changelog, in a
# component that a plain `cmake --install` leaves out.
quorvane_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

add_custom_target(installed_documents ALL DEPENDS ${gzipped_manual_pages} ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
