# The operator's texts in other languages than the sources' own (Italian, as the program has always
# shown them). translations/orvalog_<language>.ts is compiled by lrelease at each build and built into
# the library as the Qt resource :/orvalog/i18n/orvalog_<language>.qm (app/Translation.h picks it).
# After a text of the sources changes, refresh the files with
#   cmake --build build --target update_translations
# translate the new entries (Qt Linguist, or by hand) and commit them; the "translations" test fails
# while a text of the program has no translation.
file(GLOB_RECURSE ORVALOG_TRANSLATED_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.ui)
set(ORVALOG_TS_FILES ${PROJECT_SOURCE_DIR}/translations/orvalog_en.ts)
qt_add_translations(orvalog_lib TS_FILES ${ORVALOG_TS_FILES} SOURCES ${ORVALOG_TRANSLATED_SOURCES}
    LUPDATE_OPTIONS -locations none -no-obsolete
    LRELEASE_OPTIONS -silent
    QM_FILES_OUTPUT_VARIABLE ORVALOG_QM_FILES)
set(qm_entries "")
foreach(qm IN LISTS ORVALOG_QM_FILES)
    get_filename_component(name ${qm} NAME)
    string(APPEND qm_entries "<file alias=\"${name}\">${qm}</file>\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/orvalog_translations.qrc
    CONTENT "<RCC><qresource prefix=\"/orvalog/i18n\">\n${qm_entries}</qresource></RCC>\n")
qt_add_resources(ORVALOG_TRANSLATION_RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/orvalog_translations.qrc)
target_sources(orvalog_lib PRIVATE ${ORVALOG_TRANSLATION_RESOURCES})
