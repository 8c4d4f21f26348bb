# The HEIF module's reading (src/app/modules), which the module builds, and which a test and a fuzz
# target compile in, where the module would be opened: with libheif and libde265 under it.
set(tarnel_heif_reading_sources
    ${PROJECT_SOURCE_DIR}/src/app/modules/HeifReader.cpp
    ${PROJECT_SOURCE_DIR}/src/app/modules/HeifDecoder.cpp
    ${PROJECT_SOURCE_DIR}/src/app/modules/HeifCanvas.cpp
    ${PROJECT_SOURCE_DIR}/src/app/modules/HevcSequence.cpp
    ${PROJECT_SOURCE_DIR}/src/app/platform/ProcessHeap.cpp)
tarnel_pkg_modules(HEIF DEBIAN libheif-dev MODULES IMPORTED_TARGET libheif)
tarnel_pkg_modules(DE265 DEBIAN libde265-dev MODULES IMPORTED_TARGET libde265)
