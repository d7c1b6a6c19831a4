# Run at install time: the two programs on the PATH, and their desktop entries.
# They are made in a folder of the build's own and then installed from there as
# every other file is, so that the install's manifest lists them and the install
# can be undone from it.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
string(MD5 key "${root}")
set(made "${ZORBI_LINKS_DIR}/${key}")
file(REMOVE_RECURSE "${made}")
file(MAKE_DIRECTORY "${made}/bin" "${made}/applications")
foreach(program IN ITEMS "zorbi;Zorbi" "zorbi-reminder;Zorbi_Reminder")
  list(GET program 0 name)
  list(GET program 1 file)
  # A relative link, so the installed tree may be moved or packaged as it is.
  file(CREATE_LINK "../${ZORBI_INSTALL_DIR}/${file}" "${made}/bin/${name}" SYMBOLIC)
  # The entry starts the program by its full path, quoted, so a prefix that is
  # not on the PATH or that holds blanks still serves.
  set(exec "\"${CMAKE_INSTALL_PREFIX}/${ZORBI_INSTALL_DIR}/${file}\"")
  configure_file("${ZORBI_DESKTOP_DIR}/${name}.desktop.in" "${made}/applications/${name}.desktop" @ONLY)
endforeach()
file(INSTALL "${made}/bin/" DESTINATION "${CMAKE_INSTALL_PREFIX}/bin")
file(INSTALL "${made}/applications/" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
file(REMOVE_RECURSE "${made}")
