"Permit number",15
"Certificate of occupancy",1,HOT_BOX
"Final inspection date",10
"Building inspector",30
"Reinspection fee",10,NUMBER,2
"Lot number",8,RIGHTTEXT
