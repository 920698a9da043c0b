/*
 * Holds one shared instance, built on the first call and returned by reference, so a change made
 * by one caller is seen by the others.
 */
#include "progress/AdsIdentifiers.h"

AdsIdentifiers& adsIdentifiers() {
  static AdsIdentifiers ids;
  return ids;
}
