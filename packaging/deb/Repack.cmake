# Run by cpack once the .deb is built; writes the package again from its tree
# with dpkg-deb, for two reasons.
# CPack counts the link in /usr/games at the size of the program it leads to,
# so the Installed-Size it writes is twice the truth; count the way
# dpkg-gencontrol does (each file in whole KiB, each link and folder one).
# And the same source must give the same .deb: cpack stores the build's own
# times, and the tree's modes follow the umask. Every mode is set here as
# Debian wants it and every time to the changelog's (SOURCE_DATE_EPOCH, or the
# latest entry's date); dpkg-deb sorts the members and gives them root's name.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(epoch "${CPACK_QM_RELEASE_EPOCH}")
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH '${epoch}' is no count of seconds")
endif()
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb -R "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
  set(kib 0)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^DEBIAN(/|$)")
      continue()
    elseif(IS_SYMLINK "${tree}/${entry}" OR IS_DIRECTORY "${tree}/${entry}")
      math(EXPR kib "${kib} + 1")
    else()
      file(SIZE "${tree}/${entry}" bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  file(READ "${tree}/DEBIAN/control" control)
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}" control "${control}")
  file(WRITE "${tree}/DEBIAN/control" "${control}")
  foreach(modes IN ITEMS "-type;d;0755" "-type;f;-perm;/111;0755" "-type;f;!;-perm;/111;0644")
    list(POP_BACK modes mode)
    execute_process(COMMAND find "${tree}" ${modes} -exec chmod ${mode} {} +
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  execute_process(COMMAND find "${tree}" -exec touch -h -d @${epoch} {} +
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
      dpkg-deb --root-owner-group -Zxz --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
  message(STATUS "Installed-Size ${kib} KiB")
endforeach()
