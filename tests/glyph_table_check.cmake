# The glyphs of the Japanese fonts are the ones the program was drawn with: the bytes of the
# table that tools/fontgen writes from the Shinonome fonts alone (the glyphs, their code points
# and their order) must not change with the font reader nor with the letters another font adds
# beside them (the full table adds glyphs only where these have none).
#   cmake -DTABLE=glyph_table.cpp -DEXPECTED=glyph_table.sha256 -P glyph_table_check.cmake
file(SHA256 "${TABLE}" actual)
file(READ "${EXPECTED}" expected_line)
string(REGEX MATCH "^[0-9a-f]+" expected "${expected_line}")
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "the glyph table ${TABLE} differs from the expected one "
                      "(SHA-256 ${actual}, expected ${expected})")
endif()
message(STATUS "glyph table unchanged (SHA-256 ${actual})")
