# The fuzz entry points as a library, shared by the fuzzers and the regression tests.
add_library(ruz_fuzz_entries STATIC
    ${CMAKE_CURRENT_LIST_DIR}/CommSettingsEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IpAddressEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LanguageFileEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramSettingsEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VersionEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XmlInput.cpp
)
target_link_libraries(ruz_fuzz_entries PUBLIC ruz_cli)

# Each fuzzer's name, the FuzzEntries.h function it drives and its seed folder under fuzz/corpus/.
set(RUZ_FUZZERS
    language_file:LanguageFile
    program_settings:ProgramSettingsFile
    comm_settings:CommSettingsFile
    image:Image
    ip_address:IpAddress
    version:VersionText
)
set(RUZ_FUZZ_CORPUS_DIR "${CMAKE_CURRENT_LIST_DIR}/corpus")
