# The version check: input gaps while it waits for silent servers on 127.0.0.1; run bench_version_check.
set(RUZ_TEST_SERVERS "${CMAKE_SOURCE_DIR}/tests/options")
add_executable(bench_version_check ${CMAKE_CURRENT_LIST_DIR}/version_check_bench.cpp
    ${RUZ_TEST_SERVERS}/LocalHttpServer.cpp ${RUZ_TEST_SERVERS}/SilentNameServer.cpp)
target_include_directories(bench_version_check PRIVATE ${RUZ_TEST_SERVERS})
target_link_libraries(bench_version_check PRIVATE ruz_gui)
