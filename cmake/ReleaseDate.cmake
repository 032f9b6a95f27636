# The release's day and moment, from the package's changelog, which records
# them with the version ("Sat, 12 Dec 2026 18:00:00 +0000"):
#   QM_RELEASE_DATE   the day as written there, YYYY-MM-DD
#   QM_RELEASE_EPOCH  the moment in seconds since 1970, as dpkg-parsechangelog
#                     gives it; what the build stamps where a time is stored,
#                     so that the same source builds the same files
set(qm_changelog ${PROJECT_SOURCE_DIR}/packaging/deb/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qm_changelog})
file(STRINGS ${qm_changelog} qm_changelog_sign REGEX "^ -- " LIMIT_COUNT 1)
if(NOT qm_changelog_sign MATCHES ", (([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) [0-9][0-9]:[0-9][0-9]:[0-9][0-9] [+-][0-9][0-9][0-9][0-9])[ \t]*$")
  message(FATAL_ERROR "packaging/deb/changelog: no date in '${qm_changelog_sign}'")
endif()
set(qm_stamp "${CMAKE_MATCH_1}")
set(qm_day ${CMAKE_MATCH_2})
set(qm_year ${CMAKE_MATCH_4})
set(qm_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND qm_months ${CMAKE_MATCH_3} qm_month)
if(qm_month LESS 0)
  message(FATAL_ERROR "packaging/deb/changelog: no month '${CMAKE_MATCH_3}' in '${qm_changelog_sign}'")
endif()
math(EXPR qm_month "${qm_month} + 1")
if(qm_month LESS 10)
  set(qm_month 0${qm_month})
endif()
if(qm_day LESS 10)
  set(qm_day 0${qm_day})
endif()
set(QM_RELEASE_DATE ${qm_year}-${qm_month}-${qm_day})
execute_process(COMMAND date -u -d "${qm_stamp}" +%s
  OUTPUT_VARIABLE QM_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE qm_date_failed)
if(qm_date_failed OR NOT QM_RELEASE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "packaging/deb/changelog: date cannot read the time '${qm_stamp}'")
endif()
