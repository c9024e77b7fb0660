# qv_test_environment(<result> <folder>): the environment entries (NAME=value, a list) that give a
# test a home of its own in <folder>, which is made here. The home and every XDG base folder
# point into it, so the settings store, the data and state folders and the libraries' caches of
# a test run stay in the build tree: a test never reads or writes the user's own settings or
# files, whatever the user's environment names.
# A test program started by hand sets the same for itself (tests/PrivateTestHome.cpp); it leaves
# alone an environment that names QV_TEST_HOME.
# Included by QvLibrary.cmake when the build is configured and by QvTestSuites.cmake when a test
# program's entries are written.
function(qv_test_environment result folder)
    file(MAKE_DIRECTORY "${folder}")
    set(${result}
        "HOME=${folder}"
        "XDG_CONFIG_HOME=${folder}/.config"
        "XDG_DATA_HOME=${folder}/.local/share"
        "XDG_STATE_HOME=${folder}/.local/state"
        "XDG_CACHE_HOME=${folder}/.cache"
        "QV_TEST_HOME=${folder}"
        PARENT_SCOPE)
endfunction()
