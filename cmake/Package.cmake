# The shipped pictures, made at build time by ruz-flaggen, and the portable package:
# `cmake --install` lays out the program folder Ruzovuredu/ under the prefix and CPack packs it
# into Ruzovuredu-<version>-Linux.tar.gz (scripts/package.sh makes it from a Release build).

add_subdirectory(tools/flaggen)

# Flags: one per shipped language, and the picture for a language without one.
set(RUZ_FLAG_NAMES English Italiano Deutsch Français Español DefaultFlag)
set(RUZ_FLAG_FILES "")
foreach(name IN LISTS RUZ_FLAG_NAMES)
    set(flag "${RUZ_PROGRAM_DIR}/LANGUAGE/${name}.bmp")
    add_custom_command(OUTPUT "${flag}"
        COMMAND ruz-flaggen flag "${name}" "${flag}"
        DEPENDS ruz-flaggen
        COMMENT "Drawing the flag ${name}.bmp")
    list(APPEND RUZ_FLAG_FILES "${flag}")
endforeach()

# The launcher icon beside the program.
set(RUZ_ICON_FILE "${RUZ_PROGRAM_DIR}/ruzovuredu.png")
add_custom_command(OUTPUT "${RUZ_ICON_FILE}"
    COMMAND ruz-flaggen mark 64 "${RUZ_ICON_FILE}"
    DEPENDS ruz-flaggen
    COMMENT "Drawing the launcher icon")

add_custom_target(program_pictures ALL DEPENDS ${RUZ_FLAG_FILES} "${RUZ_ICON_FILE}")
add_dependencies(ruzovuredu program_pictures)

# The about box's logo is compiled into the windows library, so it travels with the program.
set(RUZ_LOGO_DIR "${CMAKE_BINARY_DIR}/generated/pictures")
file(MAKE_DIRECTORY "${RUZ_LOGO_DIR}")
add_custom_command(OUTPUT "${RUZ_LOGO_DIR}/Logo.png"
    COMMAND ruz-flaggen mark 81 "${RUZ_LOGO_DIR}/Logo.png"
    DEPENDS ruz-flaggen
    COMMENT "Drawing the about box's logo")
qt_add_resources(ruz_gui ruz_logo PREFIX "/ruzovuredu" BASE "${RUZ_LOGO_DIR}" FILES "${RUZ_LOGO_DIR}/Logo.png")

# Everything the program folder holds; scripts/package.sh builds just this before packing.
add_custom_target(program_folder)
add_dependencies(program_folder ruzovuredu ruzovuredu-cli program_pictures)

# The program folder under the install prefix. The program finds everything beside itself, so
# the folder runs wherever it is unpacked.
set(RUZ_INSTALL_DIR Ruzovuredu)
install(TARGETS ruzovuredu ruzovuredu-cli RUNTIME DESTINATION "${RUZ_INSTALL_DIR}")
install(FILES ${RUZ_LANGUAGE_FILES} ${RUZ_FLAG_FILES} DESTINATION "${RUZ_INSTALL_DIR}/LANGUAGE")
install(FILES "${RUZ_ICON_FILE}" DESTINATION "${RUZ_INSTALL_DIR}")
# Executable, as file managers launch only trusted, executable .desktop files from a folder.
install(PROGRAMS packaging/ruzovuredu.desktop packaging/install-desktop-entry.sh
    DESTINATION "${RUZ_INSTALL_DIR}")

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME Ruzovuredu)
set(CPACK_PACKAGE_VENDOR Norvanet)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurator for the KT40820 RS232 / RS422 converter")
set(CPACK_PACKAGE_FILE_NAME "Ruzovuredu-${PROJECT_VERSION}-Linux")
# The archive holds Ruzovuredu/ itself, not a folder named after the package around it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
